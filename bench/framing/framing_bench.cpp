// Receive and dispatch of one buffer of N framed messages of 20 fields each,
// against a plain memchr scan of the same bytes. The cost must grow linearly
// with N: taking a message or a field off the front never rescans what is left.

#include <benchmark/benchmark.h>

#include <cstring>

#include "common/framing.h"
#include "platform/cp932.h"

namespace {

QString MakeStream(int messages) {
  QString stream;
  for (int m = 0; m < messages; ++m) {
    stream += QStringLiteral("RA12[^");
    for (int f = 0; f < 20; ++f) stream += QString::number(1000 + m + f) + QStringLiteral("[^");
    stream += marvane::MessageTerminator;
  }
  return stream;
}

void BM_ReceiveAndDispatch(benchmark::State& state) {
  const QByteArray bytes = platform::EncodeCp932(MakeStream(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    platform::Cp932Decoder decoder;
    marvane::MessageBuffer buffer;
    buffer.Append(decoder.Decode(bytes));
    marvane::FieldReader message;
    qint64 fields = 0;
    while (auto text = buffer.TakeMessage()) {
      message.Set(std::move(*text));
      while (!message.IsEmpty()) fields += message.Next().size();
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.SetComplexityN(state.range(0));
}

void BM_MemchrScan(benchmark::State& state) {
  const QByteArray bytes = platform::EncodeCp932(MakeStream(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    qint64 markers = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '{', static_cast<size_t>(end - p))))) {
      ++markers;
      ++p;
    }
    benchmark::DoNotOptimize(markers);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReceiveAndDispatch)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(BM_MemchrScan)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
