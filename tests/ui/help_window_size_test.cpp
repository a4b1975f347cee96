// The help window opens inside the screen's available area, on a small and
// a large screen, at scale 1 and 2: the help probe runs on each screen of
// the offscreen platform and tells where the window came.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

struct Screen {
  const char* name;
  int width, height;  // device pixels
  int dpi;            // 96 is scale 1
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct ProbeResult {
  bool ran = false;
  Rect available, frame;
  double scale = 0;
  int minimumWidth = 0, minimumHeight = 0;
  int textWidth = 0, textHeight = 0, textScroll = -1;
};

ProbeResult RunProbe(const QTemporaryDir& dir, const Screen& screen) {
  const QString config = dir.filePath(QString::fromLatin1(screen.name) + ".json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(QStringLiteral("{\"screens\": [{\"name\": \"%1\", \"x\": 0, \"y\": 0, \"width\": %2, "
                            "\"height\": %3, \"logicalDpi\": %4}]}")
                 .arg(QString::fromLatin1(screen.name))
                 .arg(screen.width)
                 .arg(screen.height)
                 .arg(screen.dpi)
                 .toUtf8());
  file.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  env.remove(QStringLiteral("QT_SCALE_FACTOR"));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(QRV_HELP_PROBE), {});
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return {};
  ProbeResult r;
  std::istringstream out(probe.readAllStandardOutput().toStdString());
  std::string word;
  while (out >> word) {
    if (word == "available") {
      out >> r.available.x >> r.available.y >> r.available.w >> r.available.h >> r.scale;
    } else if (word == "frame") {
      out >> r.frame.x >> r.frame.y >> r.frame.w >> r.frame.h;
    } else if (word == "minimum") {
      out >> r.minimumWidth >> r.minimumHeight;
    } else if (word == "text") {
      out >> r.textWidth >> r.textHeight >> r.textScroll;
      r.ran = true;
    }
  }
  return r;
}

TEST(HelpWindowSize, FitsTheAvailableAreaOfSmallAndLargeScreensAtScaleOneAndTwo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Screen screens[] = {
      {"small", 1024, 600, 96}, {"small-hidpi", 1366, 768, 192},
      {"large", 2560, 1440, 96}, {"large-hidpi", 3840, 2160, 192},
  };
  Rect largeFrame;
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const ProbeResult r = RunProbe(dir, screen);
    ASSERT_TRUE(r.ran) << "the help probe did not run";
    EXPECT_EQ(r.scale, screen.dpi / 96.0);
    // The whole frame inside the area the desktop leaves to windows.
    EXPECT_GE(r.frame.x, r.available.x);
    EXPECT_GE(r.frame.y, r.available.y);
    EXPECT_LE(r.frame.x + r.frame.w, r.available.x + r.available.w);
    EXPECT_LE(r.frame.y + r.frame.h, r.available.y + r.available.h);
    // Not a sliver: a good part of a small screen, and room to read.
    EXPECT_GE(r.frame.h, std::min(r.available.h / 2, 400));
    EXPECT_GE(r.textWidth, 200);
    // It can be made smaller again than it opened, as far as its layout.
    EXPECT_LE(r.minimumWidth, r.frame.w);
    EXPECT_LE(r.minimumHeight, r.frame.h);
    // Every paragraph wraps to the box: nothing to scroll sideways.
    EXPECT_EQ(r.textScroll, 0);
    if (std::string(screen.name) == "large") largeFrame = r.frame;
    if (std::string(screen.name) == "large-hidpi") {
      // A large screen holds the usual size, the same at either scale
      // (but for the frame, whose pixels do not scale).
      EXPECT_NEAR(r.frame.w, largeFrame.w, 4);
      EXPECT_NEAR(r.frame.h, largeFrame.h, 4);
    }
  }
}

}  // namespace
