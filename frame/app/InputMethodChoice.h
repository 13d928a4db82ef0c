#pragma once

namespace layout {
struct Object;
}

// True when the stored window or one of its controls takes typed text.
bool TakesTypedText(const layout::Object& window);

// Leaves out, before the toolkit starts, the parts of its start-up that the
// program's windows never use: the input-method plugin serves typed text only,
// so a program whose stored windows take none starts the toolkit without it.
void LeaveOutUnusedToolkitParts();
