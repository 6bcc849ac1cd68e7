// Decoding the media list answer of 10 000 titles, from the bytes to the records: MB/s.
#include "CatalogueFixture.h"
#include "records/BaseModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zelvo;

namespace {

// The answer is made once per benchmark, untimed; each run parses the bytes and builds the model.
// Size times iterations gives the MB/s figure, and answer_MB reports the size in millions of
// bytes.
void decode(benchmark::State& state, bool wholeRecords) {
    const QByteArray answer =
        bench::CatalogueFixture(int(state.range(0))).mediaListJson(wholeRecords);
    for (auto _ : state) {
        const BaseModel model = BaseModel::fromJson(QJsonDocument::fromJson(answer).object());
        benchmark::DoNotOptimize(model.items->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * answer.size());
    state.counters["answer_MB"] = double(answer.size()) / 1e6;
}

void purchaseStateList(benchmark::State& state) {
    decode(state, false);
}
void wholeRecordList(benchmark::State& state) {
    decode(state, true);
}

} // namespace

// The same 10 000 titles, once with purchase state only and once with every descriptive key.
BENCHMARK(purchaseStateList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeRecordList)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
