#pragma once

#include <optional>
#include <string>
#include <string_view>

// An OLE2 compound file (the container of Excel 97-2003 workbooks) holding one
// stream under the given name, built in memory by libgsf and marked as an
// Excel workbook. Empty when libgsf fails.
std::optional<std::string> ole2Container(std::string_view streamName, std::string_view stream);
