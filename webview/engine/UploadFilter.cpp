/*
 * Collects glob patterns for each accepted entry, then offers them as one accepted-files filter
 * followed by the all-files filter.
 */
#include "UploadFilter.h"

#include <QMimeDatabase>

QStringList uploadFileFilters(const QStringList &acceptedMimeTypes)
{
    QStringList patterns;
    const QMimeDatabase mimes;
    for (const QString &accepted : acceptedMimeTypes) {
        if (accepted.startsWith(u'.')) {
            patterns << u'*' + accepted;
        } else if (accepted.endsWith(QLatin1String("/*"))) { // a whole family: image/*
            const QString family = accepted.chopped(1);
            for (const QMimeType &type : mimes.allMimeTypes())
                if (type.name().startsWith(family))
                    patterns << type.globPatterns();
        } else if (const QMimeType type = mimes.mimeTypeForName(accepted); type.isValid()) {
            patterns << type.globPatterns();
        }
    }
    QStringList filters;
    patterns.removeDuplicates();
    if (!patterns.isEmpty())
        filters << QStringLiteral("可接受的文件 (%1)").arg(patterns.join(u' '));
    filters << QStringLiteral("所有文件 (*)");
    return filters;
}
