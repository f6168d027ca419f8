// Draws the launcher picture, a skull in grey tones with four credit lines on
// the cranium, and encodes it as a baseline JFIF 1.02 JPEG at 72 dots per inch.
// Built and run by make_launcher_picture.sh, never by the program's build.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int kWidth = 224;
constexpr int kHeight = 250;
constexpr int kQuality = 93;
constexpr int kGrain = 6;  // grey levels of pencil grain either way
constexpr double kCx = kWidth / 2.0;

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

struct Segment {
    QPointF c1, c2, end;
};

// Takes x from the vertical centre line and y from the top: At(-28, 62) is pixel (84, 62).
QPointF At(double x, double y) { return {kCx + x, y}; }
// Reflects across the centre line at x = 112: 201 becomes 23.
QPointF Mirror(QPointF p) { return {2 * kCx - p.x(), p.y()}; }

// A symmetric outline: the right half from its top point down, then the same
// half mirrored back up.
QPainterPath Symmetric(QPointF top, const std::vector<Segment>& right) {
    QPainterPath path(top);
    for (const Segment& s : right) path.cubicTo(s.c1, s.c2, s.end);
    // Walks the pieces from the last to the first. A curve drawn backwards has its control points
    // swapped and ends where the piece began; for piece 0 that is the top point. The right half
    // must end on the centre line, or the first mirrored piece starts away from its mirror image.
    for (std::size_t i = right.size(); i-- > 0;) {
        QPointF start = i == 0 ? top : right[i - 1].end;
        path.cubicTo(Mirror(right[i].c2), Mirror(right[i].c1), Mirror(start));
    }
    path.closeSubpath();
    return path;
}

QPainterPath SkullOutline() {
    return Symmetric(At(0, 9), {
                                   {At(54, 9), At(90, 42), At(89, 96)},      // cranium
                                   {At(88, 116), At(80, 126), At(75, 134)},  // temple
                                   {At(84, 142), At(84, 158), At(70, 166)},  // cheekbone
                                   {At(60, 172), At(58, 184), At(59, 196)},  // ramus of the jaw
                                   {At(60, 212), At(50, 226), At(30, 236)},  // angle of the jaw
                                   {At(20, 241), At(12, 243), At(0, 243)},   // chin
                               });
}

QPainterPath NasalCavity() {
    return Symmetric(At(0, 149), {
                                     {At(6, 156), At(14, 168), At(11, 178)},
                                     {At(9, 185), At(3, 185), At(0, 181)},
                                 });
}

// Built about the origin and then placed: the transform turns the shape first and moves it second.
// `side` is -1 or 1 and flips both the offset and the tilt, so the left socket centres on x = 77
// and leans the opposite way from the right one.
QPainterPath EyeSocket(double side) {
    QPainterPath socket;
    socket.addRoundedRect(-23, -18, 46, 36, 17, 15);
    QTransform place;
    place.translate(kCx + side * 35, 133);
    place.rotate(side * 9);
    return place.map(socket);
}

// Paints a soft elliptical spot that fades to nothing at its rim. The gradient is round, with the
// larger radius, and the painter is squeezed to fit: 14 by 26 draws a circle of radius 26 at 14/26
// of its width. Pen, brush and scale are restored afterwards.
void Shade(QPainter& p, QPointF centre, double rx, double ry, QColor colour) {
    QRadialGradient g(centre, std::max(rx, ry));
    g.setColorAt(0, colour);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.save();
    p.translate(centre);
    p.scale(rx / std::max(rx, ry), ry / std::max(rx, ry));
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, std::max(rx, ry), std::max(rx, ry));
    p.restore();
}

void DrawBackground(QPainter& p) {
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, QColor(58, 58, 58));
    g.setColorAt(1, QColor(104, 104, 104));
    p.fillRect(0, 0, kWidth, kHeight, g);
    Shade(p, At(0, 130), 150, 150, QColor(150, 150, 150, 90));
}

// Paints from back to front, so the order of the blocks matters: shading and hatching lie on the
// bone, teeth and sockets over those, and the outline goes last.
void DrawSkull(QPainter& p) {
    const QPainterPath outline = SkullOutline();

    // Bone lit from the upper left.
    QRadialGradient bone(At(-28, 62), 190);
    bone.setColorAt(0.0, QColor(244, 244, 244));
    bone.setColorAt(0.45, QColor(206, 206, 206));
    bone.setColorAt(0.8, QColor(150, 150, 150));
    bone.setColorAt(1.0, QColor(100, 100, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(bone);
    p.drawPath(outline);

    p.save();
    // Keeps the shading inside the bone until the restore below.
    p.setClipPath(outline);
    for (double side : {-1.0, 1.0}) {
        Shade(p, At(side * 84, 124), 14, 26, QColor(60, 60, 60, 110));    // temple
        Shade(p, At(side * 50, 184), 16, 22, QColor(40, 40, 40, 190));    // under the cheekbone
        Shade(p, At(side * 64, 150), 16, 9, QColor(255, 255, 255, 110));  // cheekbone
        Shade(p, At(side * 40, 228), 18, 10, QColor(60, 60, 60, 120));    // jaw
    }
    // Pencil hatching in the shadowed lower right.
    p.setPen(QPen(QColor(0, 0, 0, 34), 1));
    // Slanted strokes 4 pixels apart, each rising 250 pixels over 250. Starting at -250 lets them
    // reach the upper left corner too.
    for (int k = -kHeight; k < kWidth; k += 4)
        p.drawLine(QPointF(k, kHeight), QPointF(k + kHeight, 0));
    p.setPen(Qt::NoPen);
    // Comes after the hatching to cover it where the light falls.
    Shade(p, At(-30, 70), 80, 60, QColor(244, 244, 244, 200));
    // Shadow along the rim, so that the bone looks round.
    for (int width : {22, 12, 6}) {
        // The clip leaves the inner half of each stroke, 11, 6 and 3 pixels wide; where they
        // overlap, the edge gets darkest.
        p.setPen(QPen(QColor(40, 40, 40, 38), width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }
    p.setPen(Qt::NoPen);
    p.restore();

    // Teeth, the gap between the rows dark.
    p.setBrush(QColor(36, 36, 36));
    p.drawRoundedRect(QRectF(At(-31, 203), At(31, 209)), 3, 3);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    // Eight upper teeth at steps of 7.75 span the 62 pixels of the dark band. They end at y = 205
    // and the lower ones begin at 207, which leaves 2 pixels of the band in sight.
    for (int i = 0; i < 8; ++i) {
        QRectF upper(At(-31 + i * 7.75, 191), QSizeF(7.2, 14));
        QRectF lower(At(-27 + i * 6.75, 207), QSizeF(6.4, 11));
        QLinearGradient enamel(upper.topLeft(), upper.bottomLeft());
        enamel.setColorAt(0, QColor(170, 170, 170));
        enamel.setColorAt(1, QColor(236, 236, 236));
        p.setBrush(enamel);
        p.drawRoundedRect(upper, 3, 3);
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(lower, 3, 3);
    }

    for (double side : {-1.0, 1.0}) {
        const QPainterPath socket = EyeSocket(side);
        QRadialGradient depth(socket.boundingRect().center() + QPointF(side * 3, 4), 26);
        depth.setColorAt(0, QColor(6, 6, 6));
        depth.setColorAt(0.7, QColor(26, 26, 26));
        depth.setColorAt(1, QColor(72, 72, 72));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(depth);
        p.drawPath(socket);
        // Brow ridge catching the light.
        p.setPen(QPen(QColor(252, 252, 252, 170), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree: this runs from 30 to 150 degrees, over the top
        // of the ellipse.
        p.drawArc(QRectF(At(side * 35 - 25, 112), QSizeF(50, 30)), 30 * 16, 120 * 16);
    }

    QLinearGradient nose(At(0, 149), At(0, 184));
    nose.setColorAt(0, QColor(60, 60, 60));
    nose.setColorAt(1, QColor(10, 10, 10));
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(nose);
    p.drawPath(NasalCavity());
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.drawLine(At(0, 162), At(0, 181));

    p.setPen(QPen(QColor(34, 34, 34), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

// `bold` and `book` are font ids from addApplicationFont; main has checked that neither is
// negative.
void DrawCredits(QPainter& p, int bold, int book) {
    struct Line {
        const char* text;
        int family;
        int pixels;
        int baseline;
    };
    const Line lines[] = {
        {"OLVESTRA", bold, 21, 46},
        {"статистика в медицине", book, 11, 64},
        {"Сибирь, 2026", book, 11, 80},
        {"GPL-3.0-or-later", book, 10, 95},
    };
    p.setPen(QColor(30, 30, 30));
    for (const Line& line : lines) {
        QFont font(QFontDatabase::applicationFontFamilies(line.family).value(0));
        // Pixels rather than points, so that the size does not hang on the screen's resolution.
        font.setPixelSize(line.pixels);
        font.setWeight(line.family == bold ? QFont::Bold : QFont::Normal);
        font.setHintingPreference(QFont::PreferNoHinting);
        p.setFont(font);
        const QString text = QString::fromUtf8(line.text);
        const double width = p.fontMetrics().horizontalAdvance(text);
        // Centres the line: a text 100 pixels wide starts at x = 62.
        p.drawText(QPointF(kCx - width / 2, line.baseline), text);
    }
}

// Grey only, with a deterministic pencil grain.
std::vector<JSAMPLE> GreyRows(const QImage& image) {
    // Three equal bytes a pixel, rows packed without padding; WriteJpeg finds its rows by the same
    // arithmetic.
    std::vector<JSAMPLE> rgb(std::size_t(kWidth) * kHeight * 3);
    std::uint32_t seed = 20260101;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Wraps at 32 bits, as unsigned arithmetic may; the fixed seed gives the same grain at
            // each run.
            seed = seed * 1664525u + 1013904223u;
            // The top byte modulo 13, less 6, gives -6 to 6: 200 leaves 5 and so -1.
            const int noise = int(seed >> 24) % (2 * kGrain + 1) - kGrain;
            const int grey = std::clamp(qGray(image.pixel(x, y)) + noise, 0, 255);
            JSAMPLE* px = &rgb[(std::size_t(y) * kWidth + x) * 3];
            px[0] = px[1] = px[2] = JSAMPLE(grey);
        }
    }
    return rgb;
}

bool WriteJpeg(const std::vector<JSAMPLE>& rgb, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, which may already
    // report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and resets the header fields, so the JFIF version
    // and density have to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 2;
    info.density_unit = 1;  // dots per inch
    info.X_density = 72;
    info.Y_density = 72;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(&rgb[std::size_t(info.next_scanline) * kWidth * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // fclose writes out what is still buffered, so its result counts as part of the writing.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    // Read when QGuiApplication is constructed, so it must be set before; drawing then needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int bold = QFontDatabase::addApplicationFont(QString(kFontDir) + "DejaVuSans-Bold.ttf");
    const int book = QFontDatabase::addApplicationFont(QString(kFontDir) + "DejaVuSans.ttf");
    if (bold < 0 || book < 0) {
        std::fprintf(stderr, "the DejaVu fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }

    // Starts with undefined pixels; DrawBackground fills the whole of it first.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawBackground(painter);
    DrawSkull(painter);
    DrawCredits(painter, bold, book);
    painter.end();

    if (!WriteJpeg(GreyRows(image), argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
