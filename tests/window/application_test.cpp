#include "ui/window/application.h"

#include <gtest/gtest.h>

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

}  // namespace
