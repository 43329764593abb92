#pragma once
// A keyed archive of a list, taken apart into one archive per element and put together again,
// without decoding the elements: for a list whose elements are kept and changed one at a time
// (the saved games), so that a change archives its own element and the list is made from the
// bytes of the others.
//
// An element's archive holds the objects that element refers to, numbered afresh; the list
// made from such archives is an archive of an array whose elements decode as those archives'
// root objects. The numbers and texts the elements share are written once in a list; the other
// objects they shared in one list (a class description) once per element: the list reads the
// same, only a little larger.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Value.h"

class KeyedArchiveList {
 public:
  // The archive of each element of the list archived in `list`, in order; an empty Data for an
  // element that is no object (null). None, with the reason, when the bytes are no keyed archive
  // of an array or refer outside their objects.
  static std::optional<std::vector<Data>> split(const Data& list, std::string* error = nullptr);
  // The archive of the array of the archives' root objects, in order; empty, with the reason,
  // when one of them is no keyed archive with a root object.
  static Data join(const std::vector<std::shared_ptr<const Data>>& elements, std::string* error = nullptr);
};
