#include "conversion/page_writer.h"

#include "page/page_of_format.h"
#include "table/table_survey.h"

namespace tabvane {

void writePage(const PageFormat& format, const PageSettings& page, const Conversion& conversion, Sink& sink)
{
    writePage(page, format, conversion.columns(), conversion.input(), conversion.dialect(), sink);
}

std::size_t pageSize(const PageFormat& format, const PageSettings& page, const Conversion& conversion)
{
    CountingSink counter;
    writePage(format, page, conversion, counter);
    return counter.total();
}

std::vector<ChosenReading> chosenReadings(const Conversion& conversion)
{
    if (!conversion.columns().hasNumberWork())
        return {};
    const TableSurvey survey = surveyTable(conversion.input(), conversion.dialect(), SurveyNeeds{false, true});
    return chosenReadings(conversion.columns(), survey.readings);
}

}  // namespace tabvane
