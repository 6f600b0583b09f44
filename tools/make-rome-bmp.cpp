// SPDX-License-Identifier: MIT
// Writes the demo's default background picture: a made-up 640 x 480 terrain
// (sea, coast, plains, hills and a river) as a 24-bit Windows bitmap.
//
//   make-rome-bmp OUTPUT.bmp

#include <QColor>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Repeatable pseudo-random value in [0, 1) for a lattice point.
double Lattice(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u
        + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFFFF) / double(0x1000000);
}

double SmoothNoise(double x, double y, int seed)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = Lattice(x0, y0, seed) * (1 - sx) + Lattice(x0 + 1, y0, seed) * sx;
    const double bottom = Lattice(x0, y0 + 1, seed) * (1 - sx) + Lattice(x0 + 1, y0 + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

double Terrain(double x, double y)
{
    double value = 0;
    double amplitude = 0.5;
    double frequency = 1.0 / 128;
    for (int octave = 0; octave < 5; ++octave) {
        value += amplitude * SmoothNoise(x * frequency, y * frequency, octave);
        amplitude /= 2;
        frequency *= 2;
    }
    // Sea to the south west, land to the north east.
    return value + 0.35 * (x / kWidth - y / kHeight);
}

QColor Mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QColor LandColor(double height)
{
    if (height < 0.42)
        return Mix(QColor(20, 60, 120), QColor(50, 110, 170), height / 0.42);
    if (height < 0.45)
        return QColor(214, 196, 140);
    if (height < 0.70)
        return Mix(QColor(110, 150, 70), QColor(150, 160, 80), (height - 0.45) / 0.25);
    return Mix(QColor(150, 130, 90), QColor(235, 230, 225), std::min(1.0, (height - 0.70) / 0.3));
}

} // namespace

int main(int argc, char *argv[])
{
    static const char kUsage[] = "usage: make-rome-bmp OUTPUT.bmp\n"
                                 "Draws the demo's default background picture, 640 x 480.\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An option is never taken for the name of the file to write.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 1;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double height = Terrain(x, y);
            QColor color = LandColor(height);
            // A river winding from the hills down to the sea.
            const double riverX = 420 - y * 0.45 + 30 * std::sin(y / 37.0);
            if (height >= 0.45 && std::abs(x - riverX) < 3.5)
                color = QColor(60, 120, 180);
            image.setPixelColor(x, y, color);
        }
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "bmp");
    if (!writer.write(image)) {
        std::fprintf(stderr, "make-rome-bmp: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
