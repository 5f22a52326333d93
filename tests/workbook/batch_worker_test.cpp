/*
 * Tests `BatchWorker`, which hands each pushed batch to a function given at construction. `finish`
 * returns once every batch has been worked on in order, and a throw from the function comes back
 * out of a later `push` or out of `finish`. Destroying the worker without `finish` stops it even
 * if batches are left.
 */
#include "workbook/batch_worker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using tabvane::workbook::BatchWorker;

namespace {

TEST(BatchWorker, WorksOnEveryBatchInOrderBeforeFinishReturns)
{
    std::vector<int> done;
    BatchWorker<std::vector<int>> worker(
        [&done](std::vector<int>& batch) { done.insert(done.end(), batch.begin(), batch.end()); });
    std::vector<int> pushed;
    // 1000 batches of two numbers each; `done` must equal `pushed` exactly, so no batch is lost,
    // reordered or still pending once `finish` returns.
    for (int i = 0; i < 1000; ++i) {
        worker.push({2 * i, 2 * i + 1});
        pushed.insert(pushed.end(), {2 * i, 2 * i + 1});
    }
    worker.finish();
    EXPECT_EQ(done, pushed);
}

TEST(BatchWorker, HandsTheWorksFailureToTheNextPushOrToFinish)
{
    const auto failing = [](std::vector<int>& batch) {
        if (batch.front() == 3)
            throw std::runtime_error("cannot keep the cells");
    };
    {
        BatchWorker<std::vector<int>> worker(failing);
        bool thrown = false;
        // How soon the worker reaches batch {3} is not fixed, so any later `push` may be the one
        // that rethrows; the loop stops at the first throw.
        for (int i = 0; i < 100 && !thrown; ++i) {
            try {
                worker.push({i});
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "cannot keep the cells");
                thrown = true;
            }
        }
        if (!thrown) {
            // If no `push` saw the failure, `finish` must still report it.
            EXPECT_THROW(worker.finish(), std::runtime_error);
        }
    }
    {
        BatchWorker<std::vector<int>> worker(failing);
        // With the failing batch as the only one, only `finish` can report the failure.
        worker.push({3});
        EXPECT_THROW(worker.finish(), std::runtime_error);
    }
}

TEST(BatchWorker, StopsWithBatchesLeftWhenThePusherGivesUp)
{
    int done = 0;
    {
        BatchWorker<std::vector<int>> worker([&done](std::vector<int>&) { ++done; });
        for (int i = 0; i < 3; ++i)
            worker.push({i});
    }  // no finish: the parse failed; the worker stops and is joined
    // At most three batches, since the worker may stop before handling them all.
    EXPECT_LE(done, 3);
}

}  // namespace
