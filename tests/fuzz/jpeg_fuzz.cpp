// DecodeJpeg on any bytes: a picture (RGB, 1 or 3 components in the file, at
// most kMaxPicturePixels pixels) with no error, or a null image with libjpeg's
// message; never a crash, a hang or a leak.
//
// libjpeg comes from the system, without the sanitizers' checks on its reads,
// so the bytes are handed over ending right at an inaccessible page: reading
// one byte past them is a crash.
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "desktop/Picture.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using olv::fuzz::Expect;

// A copy of the bytes whose end touches a page that may not be read.
class GuardedCopy {
public:
    GuardedCopy(const std::uint8_t* data, std::size_t size) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t dataPages = (size + page - 1) / page;
        length_ = (dataPages + 1) * page;
        void* mapping =
            mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        Expect(mapping != MAP_FAILED, "cannot map memory for the input");
        base_ = static_cast<char*>(mapping);
        Expect(mprotect(base_ + dataPages * page, page, PROT_NONE) == 0,
               "cannot protect the guard page");
        bytes_ = base_ + dataPages * page - size;
        if (size > 0) std::memcpy(bytes_, data, size);
    }
    ~GuardedCopy() { munmap(base_, length_); }
    GuardedCopy(const GuardedCopy&) = delete;
    GuardedCopy& operator=(const GuardedCopy&) = delete;

    const char* bytes() const { return bytes_; }

private:
    char* base_ = nullptr;
    std::size_t length_ = 0;
    char* bytes_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GuardedCopy copy(data, size);
    const olv::DecodedPicture picture =
        olv::DecodeJpeg(QByteArray::fromRawData(copy.bytes(), static_cast<qsizetype>(size)));
    if (!picture) {
        Expect(picture.image.isNull(), "a failure that holds an image");
        Expect(!picture.error.isEmpty(), "a failure without a message");
        return 0;
    }
    const std::string what = std::to_string(picture.image.width()) + " x " +
                             std::to_string(picture.image.height()) + " picture";
    Expect(picture.error.isEmpty(),
           what + " decoded with the error " + picture.error.toStdString());
    Expect(picture.components == 1 || picture.components == 3,
           what + " of " + std::to_string(picture.components) + " components");
    Expect(picture.image.format() == QImage::Format_RGB888, what + " not in RGB");
    Expect(static_cast<long long>(picture.image.width()) * picture.image.height() <=
               olv::kMaxPicturePixels,
           what + " beyond the pixel limit");
    return 0;
}
