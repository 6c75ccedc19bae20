// One JSON object per record, with every field under its record-layout name:
// reals as the shortest decimal that stores back to the same 6 bytes, texts
// as their counted characters (code page 437 shown as UTF-8, control bytes
// and 127 escaped), weekly arrays as 52 slots.
#pragma once
#include <string>

#include "store/records.h"

namespace dump {

std::string JsonText(const std::string& cp437);
std::string JsonReal(double v);

std::string RecordLine(const std::string& file, long recNo, const store::PortfolioDirectory& r);
std::string RecordLine(const std::string& file, long recNo, const store::SecurityRecord& r);
std::string RecordLine(const std::string& file, long recNo, const store::LotRecord& r);
std::string RecordLine(const std::string& file, long recNo, const store::HistoryRecord& r);
std::string RecordLine(const std::string& file, long recNo, const store::IncomeRecord& r);
std::string RecordLine(const std::string& file, long recNo, const store::AssetRecord& r);
std::string RecordLine(const std::string& file, long recNo, const store::IndexRecord& r);

}  // namespace dump
