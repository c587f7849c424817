#pragma once
// ShowOnceWithPersistence: keeps its object the first time it is created and stores 1 under its
// `key`; every later time the object is deactivated and destroyed.
#include <string>

#include "platform/component.h"

namespace gyre {

class ShowOnceWithPersistence : public Component {
 public:
  /// Store key (scene value); an empty key logs an error and keeps the object.
  std::string key;
  void Awake() override;
};

}  // namespace gyre
