#pragma once
// One question and answer of the help screen. The default row (id 0) stands for none.

#include <string>

struct HelpTableData {
    int id = 0;
    std::string question;
    std::string answer;

    HelpTableData() = default;
    HelpTableData(int id, std::string question, std::string answer)
        : id(id), question(std::move(question)), answer(std::move(answer)) {}
};
