#include "platform/tween.h"

namespace gyre {

void TweenManager::Update(float, float) {}
void TweenManager::StopAll() {}

}  // namespace gyre
