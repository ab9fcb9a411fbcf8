/*
 * Every PNG error is raised here with one shared heading.
 */
#include "formats/png/png_error.h"

namespace vantrel {

void RaisePNGError(const std::string& message) {
    throw EPNGImageException("Portable Graphics Network format handler error\r\n\r\n" + message);
}

}  // namespace vantrel
