#pragma once

// A console reporter that also keeps each case's time (the median of its repetitions when there are
// any), so a benchmark binary can print its ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of repetitions when there are any, else the single run.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

// "what  a/b  (a / b)": nothing when either case did not run.
inline void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& mine, const std::string& floor) {
    auto a = reporter.times.find(mine);
    auto b = reporter.times.find(floor);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
    std::printf("%-52s %8.3g  (%s / %s)\n", what, a->second / b->second, mine.c_str(), floor.c_str());
}
