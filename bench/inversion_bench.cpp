// Times invert_matrix at orders 10, 25 and 50 against the float inverse()
// of Eigen 3, the library a user would reach for instead, on the same
// diagonally dominant matrices: Eigen compiled with the project's options,
// and Eigen compiled with -O3 -march=native; and the engine with the
// pivots chosen in their columns. After the usual table it prints, for each
// order, the ratio of invert_matrix's time to each Eigen, and of the
// pivoting elimination's to invert_matrix's.
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include "eigen_native.hpp"
#include "inversion/invert_matrix.hpp"

#include <unistd.h>

namespace {

using inversion::augmented_matrix;

// The same matrix for both contenders: random entries in [-1, 1] with n
// added on the diagonal, so no pivot is ever zero.
Eigen::MatrixXf test_matrix(int n)
{
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Eigen::MatrixXf m(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m(i, j) = unit(random) + (i == j ? static_cast<float>(n) : 0.0f);
    return m;
}

// Times the engine on the benchmark's matrix, with the pivots taken as
// asked.
template <inversion::pivoting pivots> void engine_bench(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Eigen::MatrixXf source = test_matrix(n);
    augmented_matrix original{}, work;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            original[i][j] = source(i, j);
    float determinant = 0.0f;
    for (auto _ : state) {
        // The inversion works in place: each run starts from the matrix.
        for (int i = 0; i < n; ++i)
            std::memcpy(work[i], original[i], n * sizeof(float));
        benchmark::DoNotOptimize(inversion::eliminate(n, work, determinant, pivots));
        benchmark::ClobberMemory();
    }
}

void invert_matrix_bench(benchmark::State& state)
{
    engine_bench<inversion::pivoting::none>(state);
}

// With the pivots chosen in their columns: the full elimination, which the
// row exchanges leave no fast path.
void pivoting_bench(benchmark::State& state) { engine_bench<inversion::pivoting::partial>(state); }

// Eigen's inverse as built with the project's options.
void eigen_as_built(const float* source, float* inverse, int n)
{
    Eigen::Map<Eigen::MatrixXf>(inverse, n, n) =
        Eigen::Map<const Eigen::MatrixXf>(source, n, n).inverse();
}

// Times one of Eigen's builds on the benchmark's matrix.
template <void (*invert)(const float*, float*, int)> void eigen_bench(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Eigen::MatrixXf source = test_matrix(n);
    Eigen::MatrixXf inverse(n, n);
    for (auto _ : state) {
        invert(source.data(), inverse.data(), n);
        benchmark::DoNotOptimize(inverse.data());
        benchmark::ClobberMemory();
    }
}

void eigen_inverse_bench(benchmark::State& state) { eigen_bench<eigen_as_built>(state); }

void eigen_native_inverse_bench(benchmark::State& state)
{
    eigen_bench<eigen_native_inverse>(state);
}

// Ten repetitions each, compared by their medians: one run of the program
// is then steady enough to read a ratio from.
BENCHMARK(invert_matrix_bench)->Arg(10)->Arg(25)->Arg(50)->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK(pivoting_bench)->Arg(10)->Arg(25)->Arg(50)->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK(eigen_inverse_bench)->Arg(10)->Arg(25)->Arg(50)->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK(eigen_native_inverse_bench)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

// The console table, then the ratios of the two contenders' times.
class ratio_reporter : public benchmark::ConsoleReporter {
  public:
    ratio_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark, otherwise
        // its single run does.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
                continue;
            // The run name is contender/order[/repeats:k].
            const std::string name = run.run_name.str();
            const std::size_t slash = name.find('/');
            const std::string contender = name.substr(0, slash);
            const std::string order = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            if (median || !times[order].count(contender) || run.repetitions <= 1)
                times[order][contender] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::cout << "\norder  invert_matrix / Eigen inverse():  as built  -march=native"
                  << "  pivoting / invert_matrix\n"
                  << std::fixed << std::setprecision(2);
        for (const auto& [order, by_name] : times) {
            const auto ours = by_name.find("invert_matrix_bench");
            if (ours == by_name.end())
                continue;
            std::cout << std::setw(5) << order << std::string(30, ' ');
            for (const char* eigen : {"eigen_inverse_bench", "eigen_native_inverse_bench"}) {
                const auto theirs = by_name.find(eigen);
                std::cout << std::setw(10);
                if (theirs != by_name.end())
                    std::cout << ours->second / theirs->second;
                else
                    std::cout << "-";
            }
            const auto pivoting = by_name.find("pivoting_bench");
            std::cout << std::setw(26);
            if (pivoting != by_name.end())
                std::cout << pivoting->second / ours->second;
            else
                std::cout << "-";
            std::cout << '\n';
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
