/*
 * Switches the marker only when its own state differs; an empty reference leaves everything as it
 * is.
 */
#include "content/tutorial/InactiveMirror.h"

namespace game {

void InactiveMirror::Mirror() {
    if (source && marker) {
        const bool away = !source->ActiveInHierarchy();
        if (marker->ActiveSelf() != away) {
            marker->SetActive(away);
        }
    }
}

} // namespace game
