// The desktop icons as the build writes them: compressed PNG files, the
// size of their folder, transparent around the picture at every size, and
// the small ones without the window icon's black frame.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include <string>

namespace {

TEST(IconFiles, EachSizeIsACompressedTransparentPng) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const QString path = QString::fromStdString(std::string(QRV_ICON_DIR) + "/" + dir +
                                                "/org.kestovantor.qrv.png");
    QImage image;
    ASSERT_TRUE(image.load(path, "PNG")) << path.toStdString();
    EXPECT_EQ(image.width(), size);
    EXPECT_EQ(image.height(), size);
    ASSERT_TRUE(image.hasAlphaChannel());
    // The raw pixels take 4 bytes each; compressed, the picture's few
    // colours take far less than one.
    EXPECT_LT(QFileInfo(path).size(), qint64(size) * size);
    const int last = size - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
      EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << ", " << y;
    if (size > 32) continue;
    for (int i = 0; i < size; ++i) {
      for (const auto& [x, y] : {std::pair{i, 0}, {i, last}, {0, i}, {last, i}}) {
        const QRgb p = image.pixel(x, y);
        EXPECT_FALSE(qAlpha(p) == 255 && qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0)
            << "black frame at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
