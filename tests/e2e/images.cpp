/*
 * Brings window captures and PNG files into one row-by-row RGB form in which they can be compared.
 * A capture is decoded by parse_xwd, and recover_frame then picks one pixel for each pixel of the
 * frame out of the rectangle that picture_box computes. count_differences compares two such
 * images, while side_by_side and write_png make a picture of both. Files that cannot be read or
 * written end in std::runtime_error.
 */
#include "tests/e2e/images.hpp"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace course::e2e {

namespace {

std::uint32_t big_endian32(const std::string& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("xwd: header cut short");
  std::uint32_t v = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed, which
  // would set the bits of the bytes before it.
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Scales the bits of `mask` in `pixel` to 0..255.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // A mask without bits would keep the loop below from ever finding its lowest one.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const std::uint32_t max = mask >> shift;
  // For the mask 0xF800 the shift is 11 and the maximum 31, so a field of 31 becomes 255 and one
  // of 16 becomes 131 (4080 / 31, rounded down).
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / max);
}

}  // namespace

RgbImage parse_xwd(const std::string& b) {
  // The header: big-endian 32-bit fields, in this order.
  // clang-format off
  enum Field {
    kHeaderSize, kVersion, kFormat, kDepth, kWidth, kHeight, kXOffset, kByteOrder, kBitmapUnit, kBitOrder,
    kBitmapPad, kBitsPerPixel, kBytesPerLine, kVisualClass, kRedMask, kGreenMask, kBlueMask, kBitsPerRgb,
    kColormapEntries, kColours, kFieldCount
  };
  // clang-format on
  std::uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = big_endian32(b, static_cast<std::size_t>(i) * 4);
  if (h[kVersion] != 7 || h[kFormat] != 2) throw std::runtime_error("xwd: not a version 7 ZPixmap dump");
  const std::uint32_t bpp = h[kBitsPerPixel];
  if (bpp != 32 && bpp != 24) throw std::runtime_error("xwd: " + std::to_string(bpp) + " bits a pixel");

  // The header's size is taken from the file because the window's name follows the fixed fields
  // and counts as part of it. The colour entries, 12 bytes each, lie between the header and the
  // pixels.
  const std::size_t data = h[kHeaderSize] + static_cast<std::size_t>(h[kColours]) * 12;
  RgbImage image;
  image.width = static_cast<int>(h[kWidth]);
  image.height = static_cast<int>(h[kHeight]);
  if (data + static_cast<std::size_t>(h[kBytesPerLine]) * h[kHeight] > b.size()) {
    throw std::runtime_error("xwd: image data cut short");
  }
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  const std::size_t step = bpp / 8;
  const bool msb_first = h[kByteOrder] != 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rows are kBytesPerLine apart, which may be more than width times step when they are
      // padded.
      const std::size_t at = data + static_cast<std::size_t>(y) * h[kBytesPerLine] + static_cast<std::size_t>(x) * step;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < step; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
        // With three bytes 11 22 33 (hex), the most significant first gives 0x112233, the least
        // significant first 0x332211. The masks apply to this assembled value.
        pixel |= msb_first ? byte << (8 * (step - 1 - i)) : byte << (8 * i);
      }
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
          {channel(pixel, h[kRedMask]), channel(pixel, h[kGreenMask]), channel(pixel, h[kBlueMask])};
    }
  }
  return image;
}

RgbImage read_png(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + png.message);
  }
  // Set between the two calls of the read: the first fills in the file's own format, the second
  // converts to the one found here.
  png.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  // libpng writes three packed bytes a pixel straight into the vector, so Rgb must have no
  // padding; write_png relies on the same layout.
  static_assert(sizeof(Rgb) == 3);
  // This call also releases what the first one allocated, whether it succeeds or fails, so no
  // png_image_free follows.
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + png.message);
  }
  return image;
}

void write_png(const RgbImage& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot write " + path + ": " + png.message);
  }
}

PictureBox picture_box(int width, int height) {
  // The smaller of the two widths decides: 1000 x 600 gives 800 x 600 at (100, 0), with bars at
  // the sides, and 640 x 600 gives 640 x 480 at (0, 60), with bars above and below.
  const int w = std::min(width, height * 4 / 3);
  const int h = w * 3 / 4;
  return {(width - w) / 2, (height - h) / 2, w, h};
}

RgbImage recover_frame(const RgbImage& capture) {
  const PictureBox box = picture_box(capture.width, capture.height);
  RgbImage frame;
  frame.width = Frame::kWidth;
  frame.height = Frame::kHeight;
  frame.pixels.resize(static_cast<std::size_t>(Frame::kWidth) * Frame::kHeight);
  for (int sy = 0; sy < Frame::kHeight; ++sy) {
    const int y = box.y + static_cast<int>((2LL * sy + 1) * box.height / (2LL * Frame::kHeight));
    for (int sx = 0; sx < Frame::kWidth; ++sx) {
      const int x = box.x + static_cast<int>((2LL * sx + 1) * box.width / (2LL * Frame::kWidth));
      frame.pixels[static_cast<std::size_t>(sy) * Frame::kWidth + static_cast<std::size_t>(sx)] = capture.at(x, y);
    }
  }
  return frame;
}

long count_differences(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] == b.pixels[i] ? 0 : 1;
  return n;
}

RgbImage side_by_side(const RgbImage& a, const RgbImage& b) {
  constexpr int kGap = 8;
  RgbImage out;
  out.width = a.width + kGap + b.width;
  out.height = std::max(a.height, b.height);
  // The grey fills the whole canvas first, so it also shows below the shorter picture.
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), Rgb{128, 128, 128});
  auto blit = [&out](const RgbImage& img, int left) {
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                   static_cast<std::size_t>(left + x)] = img.at(x, y);
      }
    }
  };
  blit(a, 0);
  blit(b, a.width + kGap);
  return out;
}

}  // namespace course::e2e
