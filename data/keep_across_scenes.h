// KeepAcrossScenes: put on a scene object that must outlive scene changes.
#pragma once

#include "platform/scene.h"

class KeepAcrossScenes : public eng::Component {
 public:
  void Awake() override;
};
