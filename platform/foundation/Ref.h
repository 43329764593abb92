#pragma once
// Reference-counted objects are shared pointers; references that the owner does not retain
// (delegates, back pointers, targets of delayed calls) are weak ones.
#include <memory>

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;
