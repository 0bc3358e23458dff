/*
 * Rewrites a dialog caption in two exact-case steps: it drops the first vendor prefix together
 * with its trailing space, then puts the application title in place of the first product name.
 */
#include "CaptionRule.h"

QString replacedDialogCaption(const QString &caption, const QString &applicationTitle)
{
    QString result = caption;
    const QString vendor = QStringLiteral("Microsoft ");
    if (const qsizetype at = result.indexOf(vendor, 0, Qt::CaseSensitive); at >= 0)
        result.remove(at, vendor.size());
    const QString product = QStringLiteral("Internet Explorer");
    // The product name is searched in the already shortened string, so no position found before
    // the removal is reused.
    if (const qsizetype at = result.indexOf(product, 0, Qt::CaseSensitive); at >= 0)
        result.replace(at, product.size(), applicationTitle);
    return result;
}
