// The program's command line, run as a process of its own without a
// display: --help and --version answer on stdout, every other argument (the
// toolkit's own options among them) is refused with status 2 before any
// window is tried.

#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace {

// Each test launches the built executable through RunQrv and compares the Outcome it gets back,
// the exit status and both streams. A status of -1 stands for a run that gave no normal exit, so
// it matches none of the codes expected here.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunQrv(const QStringList& arguments) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With these removed, the result does not depend on the session running the tests; an inherited
  // QT_QPA_PLATFORM=offscreen would let Qt start without a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    env.remove(QString::fromLatin1(name));
  QProcess qrv;
  qrv.setProcessEnvironment(env);
  qrv.start(QStringLiteral(QRV_EXECUTABLE), arguments);
  // A failed start, a crash and a run over 20 seconds all end here; on return, QProcess's
  // destructor kills a child still running.
  if (!qrv.waitForFinished(20000) || qrv.exitStatus() != QProcess::NormalExit) return {-1, {}, {}};
  return {qrv.exitCode(), qrv.readAllStandardOutput().toStdString(),
          qrv.readAllStandardError().toStdString()};
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
  const Outcome version = RunQrv({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "qrv 2.1.0.1\n");
  EXPECT_EQ(version.err, "");

  const Outcome help = RunQrv({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: qrv [--help | --version]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

TEST(CommandLine, EveryOtherArgumentIsRefusedWithTheUsage) {
  // The refusal names the first argument not accepted: "--version" passes, so the "--help" after
  // it is quoted. Control bytes are expected escaped, ESC as \e and BEL as \x07.
  const struct {
    QStringList arguments;
    const char* named;  // as the refusal line quotes it
  } cases[] = {
      {{"-reverse"}, "-reverse"},
      {{"-stylesheet", "/nonexistent.qss"}, "-stylesheet"},
      {{"-platform", "offscreen"}, "-platform"},
      {{"--platform=offscreen"}, "--platform=offscreen"},
      {{"3"}, "3"},
      {{""}, ""},
      {{"-"}, "-"},
      {{"--"}, "--"},
      {{"--HELP"}, "--HELP"},
      {{"--version", "--help"}, "--help"},
      {{"--help", "-reverse"}, "-reverse"},
      {{"\x1b]2;title\x07"}, "\\e]2;title\\x07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Outcome refused = RunQrv(c.arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "qrv: unknown argument \"" + std::string(c.named) + "\"\n" + UsageText());
  }
}

TEST(CommandLine, WithoutArgumentsItStartsAsBefore) {
  const Outcome plain = RunQrv({});
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.out, "");
  // rfind from position 0 can match only at the start, so the rest of the message is left open.
  EXPECT_EQ(plain.err.rfind("qrv: no display", 0), 0u) << plain.err;
}

}  // namespace
