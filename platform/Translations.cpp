#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString programAcceptLanguage() { return QStringLiteral("zh-CN,zh;q=0.9"); }

QStringList qtCatalogues()
{
    return {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtwebengine_zh_CN")};
}

QStringList useProgramLanguage(QCoreApplication *application)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList missing;
    for (const QString &catalogue : qtCatalogues()) {
        auto *translator = new QTranslator(application);
        if (translator->load(catalogue, folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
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
