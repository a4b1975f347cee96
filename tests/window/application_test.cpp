#include "ui/window/application.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class CountingApplication : public Application {
 public:
  bool InitInstance() override {
    ++runs;
    return false;
  }
  int runs = 0;
};

// Sets an environment variable (or removes it) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Application, IsTheOneInstanceWhileItLives) {
  EXPECT_EQ(Application::Instance(), nullptr);
  {
    CountingApplication app;
    EXPECT_EQ(Application::Instance(), &app);
  }
  EXPECT_EQ(Application::Instance(), nullptr);
}

TEST(Application, WithoutADisplaySaysSoInOneLineAndRunsNothing) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  CountingApplication app;
  char name[] = "qrv";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  EXPECT_EQ(app.Run(1, argv), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(app.runs, 0);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1);  // one line
  EXPECT_NE(said.find("display"), std::string::npos);
}

// The start-up of a real program (a process of its own): a display that
// cannot be opened gives one plain line and status 1, not the toolkit's
// lines and an abort, with the value named there escaped; a display that
// opens runs InitInstance, and the toolkit never sees the arguments.
TEST(ApplicationStart, ADisplayThatCannotBeOpenedIsToldInOneLine) {
  const struct {
    const char* what;
    const char* display;
    const char* wayland;
    const char* platform;
    QStringList arguments;
    int status;
    const char* said;  // part of the one line on stderr, or all of stdout
  } cases[] = {
      {"X display with no server", ":4711", nullptr, nullptr, {}, 1, "\":4711\""},
      {"X display with a terminal sequence", ":47\x1b]2;owned\x07\n11", nullptr, nullptr, {}, 1,
       "\":47\\e]2;owned\\x07\\n11\" (DISPLAY)"},
      {"only a Wayland display", nullptr, "qrv-test-nowhere", nullptr, {}, 1, "qrv-test-nowhere"},
      {"an unknown platform", nullptr, nullptr, "qrv-no-such-platform", {}, 1,
       "qrv-no-such-platform"},
      {"a platform that opens", nullptr, nullptr, "offscreen", {}, 0,
       "ran org.example.probe org.example.probe ltr\n"},
      {"Qt's own options", nullptr, nullptr, "offscreen",
       {"-platform", "qrv-no-such-platform", "-reverse", "-stylesheet", "/nonexistent.qss"}, 0,
       "ran org.example.probe org.example.probe ltr\n"},
  };
  const QTemporaryDir runtimeDir;  // mode 0700, as the runtime folder must be
  ASSERT_TRUE(runtimeDir.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A runtime folder as a desktop session has one: without it the Wayland
    // client library prints a line of its own before Qt gives up.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
      env.remove(QString::fromLatin1(name));
    if (c.display) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    if (c.wayland) env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
    if (c.platform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(QRV_RUN_PROBE), c.arguments);
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), c.status);
    const std::string out = probe.readAllStandardOutput().toStdString();
    const std::string err = probe.readAllStandardError().toStdString();
    if (c.status == 0) {
      EXPECT_EQ(out, c.said);
      continue;
    }
    EXPECT_EQ(out, "");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
    EXPECT_EQ(err.rfind("qrv: cannot open a window ", 0), 0u) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

}  // namespace
