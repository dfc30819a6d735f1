/*
 * Finds a directly owned component by exact name, and gathers a bitmap's text operations in
 * drawing order.
 */
#include "tests/support/components.h"

namespace vtest {
TComponent* FindComponent(const TComponent& owner, const std::string& name) {
    // Only direct children are searched; when names repeat, the first owned one wins.
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (owner.Components(i)->Name() == name) return owner.Components(i);
    return nullptr;
}

std::vector<const DrawOp*> Texts(const TBitmap& bitmap) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : bitmap.Ops())
        if (op.kind == DrawOp::Text) out.push_back(&op);
    return out;
}
}  // namespace vtest
