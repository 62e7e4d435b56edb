// The time of one iteration of each benchmark, in milliseconds, from the runs a reporter is given: the
// median of its repetitions, or the median aggregate when only aggregates are reported.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class RunTimes {
  public:
    using Run = benchmark::BenchmarkReporter::Run;

    void add(const std::vector<Run>& runs) {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const double ms =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
            if (run.run_type == Run::RT_Iteration)
                samples_[run.run_name.str()].push_back(ms);
            else if (run.aggregate_name == "median")
                medians_[run.run_name.str()] = ms;
        }
    }

    // 0 when the benchmark did not run.
    double milliseconds(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end())
            return median->second;
        const auto found = samples_.find(name);
        if (found == samples_.end() || found->second.empty())
            return 0;
        std::vector<double> times = found->second;
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                         times.end());
        return times[times.size() / 2];
    }

  private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

// The console output as usual, keeping every run's time for a summary written in Finalize.
class RunTimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        times_.add(runs);
    }

  protected:
    RunTimes times_;
};

// The benchmark program's main with a summary reporter: answers 1 on a flag it does not know.
inline int runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
