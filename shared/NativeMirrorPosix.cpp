// A native writer's MappingWriter is the POSIX object itself: nothing to mirror.
#include "shared/NativeMirror.h"

namespace telvane {

MirrorOpen NativeMirror::Open(const std::string&) { return MirrorOpen::NotUnderWine; }

void NativeMirror::Release() {}

}  // namespace telvane
