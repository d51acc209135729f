// The receive path: CP932 decoding, the receive buffer, messages and fields,
// beside the decoder alone on the same bytes, for a plain ASCII stream and one
// with Japanese text in every fourth field. Each grows tenfold in size and its
// cost must grow linearly: taking a message or a field off the front never
// rescans what is left. Compare the whole path's bytes_per_second with the
// decoder's on the same stream.

#include <benchmark/benchmark.h>

#include <cstring>

#include "common/framing.h"
#include "platform/cp932.h"

namespace {

enum class Text { kAscii, kJapanese };

// N messages of a code and 20 fields each; the Japanese stream puts a horse
// name in every fourth field.
QByteArray MakeStream(int messages, Text text) {
  QString stream;
  for (int m = 0; m < messages; ++m) {
    stream += QStringLiteral("RA12[^");
    for (int f = 0; f < 20; ++f) {
      if (text == Text::kJapanese && f % 4 == 3) stream += QStringLiteral("名馬ミラクル");
      stream += QString::number(1000 + m + f) + QStringLiteral("[^");
    }
    stream += marvane::MessageTerminator;
  }
  return platform::EncodeCp932(stream);
}

void BM_Decoder(benchmark::State& state, Text text) {
  const QByteArray bytes = MakeStream(static_cast<int>(state.range(0)), text);
  for (auto _ : state) {
    platform::Cp932Decoder decoder;
    benchmark::DoNotOptimize(decoder.Decode(bytes));
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.SetComplexityN(state.range(0));
}

void BM_ReceivePath(benchmark::State& state, Text text) {
  const QByteArray bytes = MakeStream(static_cast<int>(state.range(0)), text);
  for (auto _ : state) {
    platform::Cp932Decoder decoder;
    marvane::MessageBuffer buffer;
    buffer.Append(decoder.Decode(bytes));
    marvane::FieldReader message;
    qint64 fields = 0;
    while (auto body = buffer.TakeMessage()) {
      message.Set(std::move(*body));
      while (!message.IsEmpty()) fields += message.Next().size();
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.SetComplexityN(state.range(0));
}

void BM_MemchrScan(benchmark::State& state) {
  const QByteArray bytes = MakeStream(static_cast<int>(state.range(0)), Text::kAscii);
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

// A reply whose rest holds no field terminator, read field by field to its
// end as the reply handlers read: the rest is one field cut off, found missing
// in one look at it.
void BM_UnterminatedRest(benchmark::State& state) {
  const QString reply = QStringLiteral("TR1[^0[^") + QString(state.range(0), QChar('x'));
  for (auto _ : state) {
    marvane::FieldReader message(reply);
    qint64 calls = 0;
    while (!message.IsEmpty()) {
      benchmark::DoNotOptimize(message.Next());
      ++calls;
    }
    benchmark::DoNotOptimize(calls);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_Decoder, ascii, Text::kAscii)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ReceivePath, ascii, Text::kAscii)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Decoder, japanese, Text::kJapanese)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ReceivePath, japanese, Text::kJapanese)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MemchrScan)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_UnterminatedRest)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
