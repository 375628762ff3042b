#pragma once

#include <QFile>
#include <QString>

// The picture of a button that shows a rate table: the toolkit's own detailed-view image, or none
// (a plain button) where the toolkit lacks it.
inline QString TablePicture()
{
    const QString picture = QStringLiteral(":/qt-project.org/styles/commonstyle/images/viewdetailed-16.png");
    return QFile::exists(picture) ? picture : QString();
}
