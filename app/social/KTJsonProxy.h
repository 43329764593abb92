#pragma once
// An object the JSON writer writes as another value: the one proxyForJson answers.
#include "Value.h"

class KTJsonProxy {
 public:
  virtual ~KTJsonProxy() = default;
  virtual Value proxyForJson() const = 0;
};
