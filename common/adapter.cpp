// Adapter classes.
#include "adapter.h"

AdapterKind adapter_kind_for_code(int detection_code) {
    if (detection_code == 9) return AdapterKind::vga;
    if (detection_code == 3) return AdapterKind::ega;
    return AdapterKind::other;
}

bool shows_esperanto_letters(AdapterKind kind) { return kind == AdapterKind::ega || kind == AdapterKind::vga; }
