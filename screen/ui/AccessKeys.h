// Access keys of one menu's captions: the letter after an '&' is underlined and opens
// or chooses the item with Alt (on the menu bar) or alone (in an open menu). Free of
// any toolkit; the captions are UTF-8.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvane {

// The captions of one menu, in menu order, each with an '&' before its access key and
// every literal '&' doubled, so the caption reads as before. Each caption takes the
// first letter or digit not yet taken by an earlier caption, trying the first letters of
// its words before the others; case does not count. A caption whose letters are all
// taken gets no access key. Letters beyond Latin-1 are never chosen: a keyboard of the
// eight languages types all of Latin-1's.
std::vector<std::string> WithAccessKeys(std::span<const std::string> captions);

}  // namespace telvane
