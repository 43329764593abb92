#pragma once
// The coding protocol: a class whose instances go into keyed archives (saved games, match data,
// player records) derives from NSObject (directly or through a view class) and from NSCoding.
//
//   class statsModel : public NSObject, public NSCoding {
//     std::string className() const override { return "statsModel"; }
//     void encodeWithCoder(NSCoder& coder) const override;
//     bool initWithCoder(NSCoder& coder) override;
//   };
//   // statsModel.cpp, at namespace scope:
//   static const bool registered = NSCoding::registerClass<statsModel>("statsModel");
//
// The archive stores className() with every instance, so that name is part of the stored
// format; decoding finds the class to make by that name in the registry below.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NSObject.h"

class NSCoder;

class NSCoding {
 public:
  virtual ~NSCoding() = default;

  // Writes the instance's fields under their keys.
  virtual void encodeWithCoder(NSCoder& coder) const = 0;
  // Reads them back into a freshly made instance (made by the registered factory, so this does
  // the work of init as well). False refuses the archive's content: the reference then decodes
  // as no object, as an initWithCoder: answering nil does on the platform.
  virtual bool initWithCoder(NSCoder& coder) = 0;

  // Makes an uninitialised instance for decoding.
  using Factory = std::function<Ref<NSObject>()>;

  // Registers a class under its archived name, which must equal what its className() answers.
  // `superclasses` fill the archive's "$classes" list after the name, nearest first (a view:
  // {"UIView", "UIResponder", "NSObject"}). The first registration of a name stays; a second
  // one answers false and changes nothing. Safe from any thread, and from static initialisers.
  static bool registerClass(const std::string& name, Factory factory,
                            std::vector<std::string> superclasses = {"NSObject"});
  template <class T>
    requires std::derived_from<T, NSObject> && std::derived_from<T, NSCoding> && std::default_initializable<T>
  static bool registerClass(const std::string& name, std::vector<std::string> superclasses = {"NSObject"}) {
    return registerClass(name, [] { return Ref<NSObject>(std::make_shared<T>()); }, std::move(superclasses));
  }

  // A new instance of the class registered under the name; null when none is.
  static Ref<NSObject> instantiate(const std::string& name);
  // The name followed by its registered superclasses; {name, "NSObject"} for a class that was
  // never registered.
  static std::vector<std::string> classHierarchy(const std::string& name);
};
