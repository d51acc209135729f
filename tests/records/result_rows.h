#pragma once
// The rows of the race result replies the records tests send.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "client/records/frm_result_info.h"

namespace recordstest {

// One race row of a list reply: column c of the grid holds field c + 1.
inline QStringList RaceRow(const QString& raceNo, std::map<int, QString> columns = {}) {
  QStringList f(marvane::kResultColumns, "0");
  f[0] = raceNo;
  const std::map<int, QString> defaults = {
      {1, "1800"},   {2, "x"},   {3, "1"},    {4, "8"},      {5, ""},       {6, "100"},    {7, "200"},
      {8, "記念杯"}, {9, "f10"}, {10, "6/1"}, {11, "12:30"}, {12, "95432"}, {13, "12345"}, {14, "11000"},
      {15, "11500"}, {19, "25"}, {20, ""},    {21, "3"},     {22, "12.3"},  {23, "15.0"},  {24, "20.5"},
      {25, "1.5"},   {26, "0"},  {27, "1"},   {28, "4.4"},   {29, "5.5"},   {30, "33.3"},  {33, "7"},
      {37, "3"},     {38, "11"}, {39, "4"},   {40, "9"},     {41, "7"},     {42, "3"},     {43, "0"},
      {44, "5"},     {45, "2"},  {46, "6"}};
  for (const auto& [c, v] : defaults) f[c] = v;
  for (const auto& [c, v] : columns) f[c] = v;
  return f;
}

// Fourteen finishers; times by place, 0 where not given.
inline QStringList Finishers(const std::vector<int>& times) {
  QStringList f{"0"};
  for (int i = 1; i <= 14; ++i) {
    const int time = i <= static_cast<int>(times.size()) ? times[static_cast<size_t>(i - 1)] : 0;
    f << "id" << QString::number(15 - i) << (i == 2 ? "" : QString("馬%1").arg(i)) << (i == 2 ? "" : "馬主") << "組"
      << QString::number(time) << (i == 1 ? "220" : "0") << "57"
      << "2"
      << "能力"
      << "2.5";
  }
  return f;
}

}  // namespace recordstest
