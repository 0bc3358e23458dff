/*
 * Switches the program to Simplified Chinese. It sets the default locale, installs a small
 * fallback translator for a few file-chooser texts, then loads Qt's catalogues from Qt's
 * translations folder. The fallback goes in first because Qt asks the most recently installed
 * translator first, so a loaded catalogue holding the same texts takes precedence over it.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt 6.4's own texts that Debian's qtbase_zh_CN does not hold: the file
// chooser's type column names folders with them. Installed before Qt's
// catalogues, so a catalogue that has them wins.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // Reports itself as not empty, because it holds no loaded catalogue and would otherwise count
    // as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Any other context gets an empty string, which Qt treats as untranslated.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> texts{{"Drive", QStringLiteral("驱动器")},
                                                      {"Folder", QStringLiteral("文件夹")},
                                                      {"Shortcut", QStringLiteral("快捷方式")},
                                                      {"Unknown", QStringLiteral("未知")}};
        // A source text not in the table also yields an empty string.
        return texts.value(source);
    }
};

} // namespace

QString programAcceptLanguage() { return QStringLiteral("zh-CN,zh;q=0.9"); }

QStringList qtCatalogues()
{
    return {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtwebengine_zh_CN")};
}

QStringList useProgramLanguage(QCoreApplication *application)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application, so it lives as long as the application does.
    QCoreApplication::installTranslator(new MissingQtTexts(application));
    QStringList missing;
    for (const QString &catalogue : qtCatalogues()) {
        auto *translator = new QTranslator(application);
        if (translator->load(catalogue, folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            // A catalogue that fails to load is deleted at once and appears in the returned list
            // instead of being installed.
            delete translator;
            missing.append(catalogue);
        }
    }
    if (!missing.isEmpty())
        qWarning("daixi-shell: Qt's Chinese translations are not installed (%s; Debian package "
                 "qt6-translations-l10n): Qt's dialogs speak English.",
                 qPrintable(missing.join(QStringLiteral(", "))));
    return missing;
}
