// The pictures of the application live in the resource tree under
// ":/assets/", each ready to draw: 32-bit pixels behind a small header
// (assets/rawpicture.cpp), stored uncompressed, so that a picture is the
// program's own memory and showing one costs no decoding ("skin",
// "button_page_back_0", "splash@2x", ...). The PNGs under assets/ are their
// source, drawn by tools/drawassets.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

// The first and last words of a stored picture's header.
inline constexpr std::uint32_t kRawPictureTag = 0x42475253;  // "SRGB" in little-endian bytes
inline constexpr std::uint32_t kRawPictureOrder = 0x01020304;

// The picture `name` as a 32-bit RGB image over the stored pixels (no copy),
// or a null image when there is no such picture.
QImage assetPicture(const QString& name);
