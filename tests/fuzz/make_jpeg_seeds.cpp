// Writes the seed corpus of the JPEG fuzz target: small pictures that between
// them reach every path of the decoder (grey and colour, chroma subsampling,
// progressive and arithmetic coding, restart markers, an RGB and a CMYK
// colour space, and a frame too large to decode).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* name;
    int width, height;
    J_COLOR_SPACE input;  // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK
    J_COLOR_SPACE stored;
    int sampling;  // horizontal and vertical factor of the first component
    bool progressive, arithmetic;
    int restartRows;
};

const Seed kSeeds[] = {
    {"grey_8x8_baseline.jpg", 8, 8, JCS_GRAYSCALE, JCS_GRAYSCALE, 1, false, false, 0},
    {"grey_16x8_progressive.jpg", 16, 8, JCS_GRAYSCALE, JCS_GRAYSCALE, 1, true, false, 0},
    {"colour_16x16_420_baseline.jpg", 16, 16, JCS_RGB, JCS_YCbCr, 2, false, false, 0},
    {"colour_24x8_444_progressive.jpg", 24, 8, JCS_RGB, JCS_YCbCr, 1, true, false, 0},
    {"colour_16x16_restarts.jpg", 16, 16, JCS_RGB, JCS_YCbCr, 2, false, false, 1},
    {"colour_16x16_arithmetic.jpg", 16, 16, JCS_RGB, JCS_YCbCr, 2, false, true, 0},
    {"rgb_8x8_baseline.jpg", 8, 8, JCS_RGB, JCS_RGB, 1, false, false, 0},
    {"cmyk_8x8_baseline.jpg", 8, 8, JCS_CMYK, JCS_CMYK, 1, false, false, 0},
};

std::vector<unsigned char> Encode(const Seed& seed) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    const int components = seed.input == JCS_GRAYSCALE ? 1 : seed.input == JCS_CMYK ? 4 : 3;
    info.image_width = static_cast<JDIMENSION>(seed.width);
    info.image_height = static_cast<JDIMENSION>(seed.height);
    info.input_components = components;
    info.in_color_space = seed.input;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, seed.stored);
    jpeg_set_quality(&info, 50, TRUE);
    info.comp_info[0].h_samp_factor = seed.sampling;
    info.comp_info[0].v_samp_factor = seed.sampling;
    if (seed.progressive) jpeg_simple_progression(&info);
    info.arith_code = seed.arithmetic ? TRUE : FALSE;
    info.restart_in_rows = seed.restartRows;

    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(seed.width * components));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < seed.width; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<std::size_t>(x * components + c)] = static_cast<JSAMPLE>(
                    (x * 37 + static_cast<int>(info.next_scanline) * 59 + c * 85) & 0xFF);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Seed& seed : kSeeds) Write(folder + "/" + seed.name, Encode(seed));

    // The baseline grey picture with a frame of 65535 x 65535 pixels, refused
    // before anything is allocated for it.
    std::vector<unsigned char> huge = Encode(kSeeds[0]);
    for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            std::memset(&huge[i + 5], 0xFF, 4);  // height and width
            break;
        }
    }
    Write(folder + "/grey_65535x65535_frame.jpg", huge);
    return 0;
}
