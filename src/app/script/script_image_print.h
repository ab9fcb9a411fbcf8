#pragma once
#include <QImage>

namespace vantrel {

// "&Print" of the script page: the imaging library's print dialog on a copy of the picture, with
// lengths in centimetres and an untitled print job.
void PrintScriptImage(const QImage& picture);

}  // namespace vantrel
