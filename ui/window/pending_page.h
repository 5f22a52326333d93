#pragma once

#include "page/page_format.h"
#include "table/chosen_readings.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

// A page being made in the background, and what follows once it is on show.
struct PendingPage {
    tabvane::PageKind kind = tabvane::PageKind::Classic;
    bool fresh = false;  // made from a table just loaded, nothing changed since
    QElapsedTimer clock;  // since the change that asked for it
    // Filled in by the worker, read once the page is ready.
    std::shared_ptr<std::vector<tabvane::ChosenReading>> chosen =
        std::make_shared<std::vector<tabvane::ChosenReading>>();
};
