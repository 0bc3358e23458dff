/*
 * Maps the layouts' font name to installed CJK faces, and sets pixel character heights on widgets.
 */
#include "LayoutFont.h"

#include <QFont>
#include <QWidget>

void substituteLayoutFontFamily()
{
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
}

void setFontPixelHeight(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}
