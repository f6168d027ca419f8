#include "desktop/Picture.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace olv {
namespace {

// libjpeg reports every error and warning through this manager. None of them
// may end the program or print anything: an error, or a warning that the data
// is damaged, jumps back to the decoder with the message.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is ours too
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Escape(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->pub.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

void ErrorExit(j_common_ptr info) { Escape(info); }

// Warnings about a header libjpeg does not fully know; the pixels are intact.
bool IsHarmless(int messageCode) {
    return messageCode == JWRN_JFIF_MAJOR || messageCode == JWRN_ADOBE_XFORM;
}

void EmitMessage(j_common_ptr info, int level) {
    // level < 0 is a warning; levels from 0 up are trace messages.
    if (level < 0 && !IsHarmless(info->err->msg_code)) Escape(info);
}

void OutputMessage(j_common_ptr) {}

// The source: the caller's bytes, all in one buffer.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

// Called only when libjpeg wants more than the buffer holds: the file is
// truncated. The warning marks the picture damaged; the end-of-image marker
// handed over instead keeps libjpeg from ever reading past the buffer.
boolean FillInputBuffer(j_decompress_ptr info) {
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    while (count > static_cast<long>(info->src->bytes_in_buffer)) {
        count -= static_cast<long>(info->src->bytes_in_buffer);
        FillInputBuffer(info);
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

bool Refuse(ErrorManager* errors, const char* message) {
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    return false;
}

// Every libjpeg call runs here, behind the jump target. The function holds no
// C++ object of its own that a jump could skip; the image lives in *out.
bool Decode(jpeg_decompress_struct* info, ErrorManager* errors, jpeg_source_mgr* source,
            DecodedPicture* out) {
    if (setjmp(errors->escape) != 0) return false;

    jpeg_create_decompress(info);
    info->src = source;
    jpeg_read_header(info, TRUE);

    switch (info->jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB: break;
        default: return Refuse(errors, "Unsupported JPEG colour space");
    }
    if (static_cast<long long>(info->image_width) * info->image_height > kMaxPicturePixels)
        return Refuse(errors, "JPEG picture too large");

    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);

    out->image = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                        QImage::Format_RGB888);
    if (out->image.isNull()) return Refuse(errors, "Not enough memory for the JPEG picture");
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->image.scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    // Reads on to the end-of-image marker, so that a cut tail is noticed too.
    jpeg_finish_decompress(info);
    out->components = info->num_components;
    return true;
}

}  // namespace

DecodedPicture DecodeJpeg(const QByteArray& bytes) {
    ErrorManager errors{};
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.emit_message = EmitMessage;
    errors.pub.output_message = OutputMessage;

    jpeg_source_mgr source{};
    source.next_input_byte = reinterpret_cast<const JOCTET*>(bytes.constData());
    source.bytes_in_buffer = static_cast<size_t>(bytes.size());
    source.init_source = InitSource;
    source.fill_input_buffer = FillInputBuffer;
    source.skip_input_data = SkipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermSource;

    DecodedPicture result;
    if (!Decode(&info, &errors, &source, &result)) {
        result = DecodedPicture{};
        result.error = QString::fromLatin1(errors.message);
    }
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace olv
