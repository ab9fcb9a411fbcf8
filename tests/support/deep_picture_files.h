#pragma once
// The CMYK, 16-bit RGB and 16-bit grey files a load into a view must bring into a format the
// view's platform bitmap holds: each file's name and the ImageMagick options that make it.
namespace vantrel::testing {

struct DeepPictureFile {
    const char* Name;
    const char* Options;
};

inline constexpr DeepPictureFile kDeepPictureFiles[] = {
    {"cmyk.psd", "-colorspace CMYK"}, {"rgb16.psd", "-depth 16"}, {"grey16.psd", "-colorspace Gray -depth 16"},
    {"cmyk.tif", "-colorspace CMYK"}, {"rgb16.tif", "-depth 16"}, {"grey16.tif", "-colorspace Gray -depth 16"},
    {"cmyk.jpg", "-colorspace CMYK"}, {"rgb16.ppm", "-depth 16"}, {"grey16.pgm", "-colorspace Gray -depth 16"},
};

}  // namespace vantrel::testing
