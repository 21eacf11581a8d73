/*
 * Holds the texts of the setup check in both languages and picks one by the language code. The
 * message table is indexed by the value of the enum, a link the compiler does not check. Message,
 * question and title go through the same choice, so a box is in one language as long as its caller
 * passes the same code to all three. The returned pointers refer to string literals, which the
 * caller must not free.
 */
#include "setup/precheck_texts.h"

namespace
{
// Both members must point to a text, since RunPrecheck builds strings from them and a null pointer
// does not allow that.
struct sTexts
{
    const char* english;
    const char* russian;
};

// One row for each ePrecheckMessage, in the order of the enumerators: row 0 is NoServerService,
// row 4 LoginProbe3, row 6 DriverCheck2. A new enumerator needs its row at the same position.
const sTexts kMessages[] = {
    {"MySQL (or MariaDB) isn't installed!\nPlease follow the manual to install MySQL (or MariaDB) before "
     "KESTRON-Omnira setup",
     "СУБД MySQL (или MariaDB) не установлена!\nУстановите MySQL (или MariaDB) перед установкой "
     "KESTRON-Omnira"},
    {"MySQL service isn't running!\nPlease run MySQL service before KESTRON-Omnira setup",
     "Служба MySQL не работает!\nЗапустите службу перед установкой KESTRON-Omnira"},
    {"MySQL wasn't configured!\nPlease launch \"MySQLInstanceConfig.exe\" and configure the server following "
     "the manual before KESTRON-Omnira setup",
     "MySQL не был сконфигурирован!\nЗапустите \"MySQLInstanceConfig.exe\" перед установкой KESTRON-Omnira"},
    {"MySQL password isn't correct!\nPlease launch \"MySQLInstanceConfig.exe\" and change the password for "
     "root user before KESTRON-Omnira setup",
     "Пароль MySQL установлен некорректно!\nЗапустите \"MySQLInstanceConfig.exe\" перед установкой "
     "KESTRON-Omnira"},
    {"Error on checking correct MySQL instance!\nPlease follow the manual to install MySQL before "
     "KESTRON-Omnira setup",
     "Имеются проблемы с MySQL!\nПрочитайте инструкцию и установите MySQL перед установкой KESTRON-Omnira"},
    {"MyODBC 8.0 isn't installed!\nPlease follow the manual to install MyODBC 8.0 before KESTRON-Omnira "
     "setup",
     "MyODBC 8.0 не был установлен!\nУстановите \"MyODBC 8.0\" перед установкой KESTRON-Omnira"},
    {"Error on checking correct MyODBC instance!\nPlease follow the manual to install MyODBC before "
     "KESTRON-Omnira setup",
     "Имеются проблемы с MyODBC!\nПрочитайте инструкцию и установите MyODBC перед установкой KESTRON-Omnira"},
};

const sTexts kQuestion = {"Do you want to continue anyway?", "Вы все равно хотите продолжить установку?"};
const sTexts kTitle = {"Attention", "Внимание"};

const char* Pick(const sTexts& texts, int language)
{
    return language == kPrecheckRussian ? texts.russian : texts.english;
}
} // namespace

const char* PrecheckText(ePrecheckMessage message, int language)
{
    // The message must be one of the enumerators: LoginProbe2, for example, is 3 and takes the
    // fourth row.
    return Pick(kMessages[static_cast<int>(message)], language);
}

const char* PrecheckQuestion(int language)
{
    return Pick(kQuestion, language);
}

const char* PrecheckTitle(int language)
{
    return Pick(kTitle, language);
}
