// The window definitions name Windows typefaces ("Bombardier", "Arial", "Tahoma",
// "MS Sans Serif", "Comic Sans MS"). They keep those names; where a face is missing
// the toolkit takes the stand-ins registered here.
#pragma once

namespace telvane {

// Registers the stand-ins; call once at start-up, before the first window is built.
// Calling it again changes nothing.
void InstallFontSubstitutions();

}  // namespace telvane
