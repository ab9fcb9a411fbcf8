#pragma once
#include <cstdint>
#include <string_view>

#include "conversion/script/script_params.h"
#include "engine/fast_dib.h"

namespace vantrel {

// IF, Else and Endif of the script language. They run whatever the record's Enabled holds
// and switch it; conditions do not nest (an inner IF replaces the outer condition and the
// first Endif switches every command on again).

// IF subjects (Int1).
enum IfSubject : int32_t {
    kIfImageWidth = 0,
    kIfImageHeight = 1,
    kIfFileSize = 2,
    kIfFileName = 3,
    kIfFilePath = 4,
    kIfFileExtension = 5,
    kIfCurrentDate = 6,
    kIfCurrentTime = 7,
};

// Operators (Int2): 0 =, 1 <, 2 <=, 3 >, 4 >=, 5 contains; numbers never contain, and any
// other operator is false.
bool CompareNumbers(int32_t op, int64_t a, int64_t b);
// Texts compare after ASCII lower-casing, byte by byte as unsigned values; an empty b is
// never contained.
bool CompareTexts(int32_t op, std::string_view a, std::string_view b);

// Counts the IF and sets Enabled from the condition of Int1 (subject), Int2 (operator) and
// Text1 (operand; for the number subjects also a token such as "[ImageHeight]"). A subject
// outside 0 to 7 leaves Enabled as it was.
void RunIfCommand(TQxDIB& dib, PTFuntype& params);
// Switches Enabled over inside an IF.
void RunElseCommand(TQxDIB& dib, PTFuntype& params);
// Closes an IF and switches every command on.
void RunEndifCommand(TQxDIB& dib, PTFuntype& params);

}  // namespace vantrel
