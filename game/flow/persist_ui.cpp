/*
 * Compares itself with Instance on waking, so a later copy leaves before it can claim or persist.
 */
#include "game/flow/persist_ui.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(PersistUI)

void PersistUI::Awake() {
    if (PersistUI* first = Instance.Get(); first && first != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    GetWorld().DontDestroyOnLoad(Object());
}

}  // namespace lk
