/*
 * Checks AtomicEvent's handler order, token-based removal, changes made while it is being raised
 * or from several threads, and the routing of handler exceptions to the unhandled sink.
 */
#include "Tasks/AtomicEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Tasks::AtomicEvent;

TEST(AtomicEvent, RaisesInSubscriptionOrderAndUnsubscribesByToken) {
    AtomicEvent<int> event;
    std::vector<int> seen;
    auto first = event.Subscribe([&](int v) { seen.push_back(v); });
    event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Invoke(1);
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    event.Invoke(2);
    // Invoke(1) reaches both handlers and adds 1 and 10; with the first removed, Invoke(2) adds
    // only 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    // Token 0 stands for no subscription, here because the handler is null.
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
}

TEST(AtomicEvent, HandlerMayUnsubscribeItselfWhileRaised) {
    AtomicEvent<> event;
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference and reads it only once
    // Subscribe has assigned it.
    AtomicEvent<>::Token token = 0;
    token = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(token);
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(AtomicEvent, ConcurrentSubscribersAreNeverLost) {
    AtomicEvent<> event;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                auto token = event.Subscribe([&] { calls.fetch_add(1); });
                // Even values of i are removed again, so each thread leaves 125 of its 250
                // handlers, 500 in total.
                if (i % 2 == 0) event.Unsubscribe(token);
                event.Invoke();
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(event.Count(), 4u * 125u);
}

TEST(AtomicEvent, AThrowingHandlerGoesToTheSinkAndTheOthersStillRun) {
    std::vector<std::string> sunk;
    Tasks::SetUnhandledSink([&](std::exception_ptr e) { sunk.push_back(Tasks::DescribeException(e)); });
    AtomicEvent<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int v) { seen.push_back(v); });
    event.Subscribe([](int) { throw std::runtime_error("second failed"); });
    event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Invoke(1);
    event.InvokeAndClear(2);
    // The sink refers to the local vector, so it must be removed before that goes out of scope.
    Tasks::SetUnhandledSink(nullptr);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 20}));
    // Two entries, because both Invoke and InvokeAndClear run the throwing handler.
    EXPECT_EQ(sunk, (std::vector<std::string>{"second failed", "second failed"}));
    EXPECT_FALSE(event.HasSubscribers());
}
