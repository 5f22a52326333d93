/*
 * Turns each chosen reading into a phrase such as "column 3 with ','" and joins them with commas
 * after a lead sentence. With no readings the result is empty.
 */
#include "window/reading_message.h"

#include <QCoreApplication>
#include <QStringList>

QString chosenReadingsMessage(const std::vector<tabvane::ChosenReading>& readings)
{
    QStringList columns;
    for (const tabvane::ChosenReading& reading : readings)
        columns << QCoreApplication::translate("MainWindow", "column %1 with '%2'")
                       .arg(reading.column)
                       .arg(QLatin1Char(tabvane::decimalMarkChar(reading.mark)));
    if (columns.isEmpty())
        return {};
    return QCoreApplication::translate(
               "MainWindow", "Numbers read by choice of decimal mark (their cells could be read either way): %1")
        .arg(columns.join(QStringLiteral(", ")));
}
