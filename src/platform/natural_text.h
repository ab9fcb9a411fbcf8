#pragma once
#include <string_view>

namespace vantrel {

// True when the UTF-8 text reads as real text: no character real text rarely holds; each word
// (a run of letters and their marks) has its letters from one script, holds an ASCII letter
// when it holds Latin letters beyond ASCII, and has its capitals where words have them (no
// capital beyond ASCII after a small letter, no small letter beyond ASCII after two capitals);
// a lone letter of an alphabet beyond ASCII is a word only beside a longer word of its script
// that holds letters beyond ASCII ("и" in "Война и мир"); a sign beyond ASCII (° ½ º № « »)
// stands beside a digit, a space, an ASCII letter or an East Asian character, or between a word
// and ASCII punctuation or the end of the text. The Chinese code pages' bytes of short Chinese
// text are often well-formed UTF-8 that fails this: "目录" in GBK reads "Ŀ¼".
bool IsNaturalText(std::string_view utf8);

}  // namespace vantrel
