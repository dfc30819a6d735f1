#pragma once
// Components by name and the texts drawn on a bitmap, as tests look for
// them.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/graphics.h"

namespace vtest {
// The component that owner owns under this name, or nullptr.
TComponent* FindComponent(const TComponent& owner, const std::string& name);
// The texts drawn on the bitmap, in drawing order (a pending drawing is
// done first).
std::vector<const DrawOp*> Texts(const TBitmap& bitmap);
}  // namespace vtest
