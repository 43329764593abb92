#pragma once
// The root of every reference-counted object that travels inside a Value (archived records,
// userInfo objects, targets of delayed calls). Dynamic type tests become dynamic_cast.
#include <cstddef>
#include <memory>
#include <string>

#include "Ref.h"

class NSObject : public std::enable_shared_from_this<NSObject> {
 public:
  NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;
  virtual ~NSObject() = default;

  // The class name under which the object is archived and logged.
  virtual std::string className() const { return "NSObject"; }
  // Identity unless a class says otherwise, as the platform's isEqual: does.
  virtual bool isEqual(const NSObject& other) const { return this == &other; }
  virtual std::size_t hash() const { return reinterpret_cast<std::size_t>(this); }
  virtual std::string description() const;
};
