#pragma once

namespace vantrel {

struct TIOParamsVals;

// Brings the JPEG markers of params up to date with its metadata before a JPEG save:
// - IPTC, when the list was changed or holds data sets while there are no markers: the data
//   sets in a Photoshop resource replace the first APP13 marker or are appended; an empty list
//   deletes it.
// - Exif, when params hold Exif data (IEHasExifToWrite): a new APP1 Exif block replaces the
//   first one, appended at the end.
// - XMP, when XMPPacket is not empty: a new APP1 XMP block replaces the first one, appended.
// A block too large for one JPEG segment is not stored; the marker it would replace stays.
void IEPrepareJPEGSaveMarkers(TIOParamsVals& params);

}  // namespace vantrel
