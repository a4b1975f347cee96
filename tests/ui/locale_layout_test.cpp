// The main dialog comes out the same in the C locale, in Japanese (whose
// font family names differ) and in German: the layout probe runs in each
// and prints the window's size and every control's geometry.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

namespace {

struct ProbeRun {
  std::string locale;  // the probe's first line
  std::string layout;  // the rest
};

ProbeRun RunProbe(const QString& lang, const QString& locpath) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : env.keys())
    if (name == QLatin1String("LANGUAGE") || name.startsWith(QLatin1String("LC_"))) env.remove(name);
  env.insert(QStringLiteral("LANG"), lang);
  if (!locpath.isEmpty()) env.insert(QStringLiteral("LOCPATH"), locpath);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(QRV_LAYOUT_PROBE), {});
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return {};
  const std::string out = probe.readAllStandardOutput().toStdString();
  const std::size_t end = out.find('\n');
  if (end == std::string::npos) return {};
  return {out.substr(0, end), out.substr(end + 1)};
}

}  // namespace

TEST(LocaleLayout, TheDialogIsTheSameInTheCJapaneseAndGermanLocales) {
  const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
  if (localedef.isEmpty()) GTEST_SKIP() << "localedef is not installed (package libc-bin)";
  QTemporaryDir locales;
  ASSERT_TRUE(locales.isValid());
  const ProbeRun c = RunProbe(QStringLiteral("C"), {});
  ASSERT_FALSE(c.layout.empty()) << "the probe did not run in the C locale";
  EXPECT_EQ(c.layout.find(" CUT "), std::string::npos) << c.layout;
  EXPECT_NE(c.layout.find("(1≦ｎ≦100)"), std::string::npos);

  for (const char* name : {"ja_JP", "de_DE"}) {
    SCOPED_TRACE(name);
    const QString lang = QString::fromLatin1(name) + QStringLiteral(".UTF-8");
    // Built into a folder of our own: the system need not have it.
    QProcess build;
    build.start(localedef, {QStringLiteral("-i"), QString::fromLatin1(name), QStringLiteral("-f"),
                            QStringLiteral("UTF-8"), locales.filePath(lang)});
    if (!build.waitForFinished(60000) || build.exitCode() != 0 ||
        !QDir(locales.filePath(lang)).exists()) {
      GTEST_SKIP() << "localedef cannot build " << lang.toStdString()
                   << " (the locale sources come with the package locales): "
                   << build.readAllStandardError().toStdString();
    }
    const ProbeRun run = RunProbe(lang, locales.path());
    ASSERT_FALSE(run.layout.empty()) << "the probe did not run in " << lang.toStdString();
    // The probe really ran in that locale, for the C library and the toolkit.
    EXPECT_EQ(run.locale, "locale " + lang.toStdString() + " " + name);
    EXPECT_EQ(run.layout, c.layout);
  }
}
