/*
 * Converts a foreign-currency income and its tax into roubles and stores the record in a
 * document-storage section. roublesAtRate multiplies and divides exactly in 128 bits. The two
 * setters recompute the rouble fields from whatever rate and units are currently set, so rates
 * must be set before amounts. Save and Load read and write the fields in one fixed sequence, which
 * is the layout of the section. StorageSize measures by running Save against a counting storage,
 * and Load maps an older income code after reading.
 */
#include "model/CurrencyIncome.h"

#include "model/CurrencyRatio.h"
#include "model/DayDate.h"
#include "model/DocumentStorage.h"
#include "model/Money.h"

namespace {

constexpr std::uint16_t SaveCode = 377;
constexpr std::uint16_t LoadCode = 378;

constexpr std::string_view StreamPrefix = "@CurrencyIncome";
constexpr std::uint32_t FourDigitNamesVersion = 0x10003; // 1.3

// Older files knew the controlled company's fixed profit under income code 3020.
constexpr std::int32_t OldFixedProfitCode = 3020;
constexpr std::int32_t FixedProfitCode = 3030;
constexpr std::int32_t FixedProfitRatePercent = 13;

} // namespace

Currency roublesAtRate(Currency amount, std::int32_t units, Currency rate)
{
    // The conversion to unsigned means a negative count becomes large: -1 gives 4294967295, and
    // the result becomes a tiny amount rather than an error.
    const auto unitCount = static_cast<std::uint32_t>(units);
    if (unitCount == 0)
        return Currency();
    // amount × rate is in units squared; a rouble's units times a kopeck's, times the units of the
    // currency, make a kopeck.
    constexpr __int128 productUnitsPerKopeck = __int128(Currency::UnitsPerRouble) * Currency::UnitsPerKopeck;
    // For example, 100 units of currency (1,000,000 units) at 90.5 roubles (905,000 units) for 1
    // unit: 905,000,000,000 ÷ 1,000,000 gives 905,000 kopecks, which is 9050 roubles.
    return RoundedKopecksOfRatio(__int128(amount.units()) * rate.units(), productUnitsPerKopeck * unitCount);
}

mTCurrencyIncome::mTCurrencyIncome()
    : IncomeDate(*encodeDate(2021, 1, 1)), TaxPaymentDate(IncomeDate)
{
}

void mTCurrencyIncome::SetIncomeAmount(Currency value)
{
    IncomeAmount = value;
    // Uses the income-date rate and units as they stand at this call. Changing them later leaves
    // IncomeRoubles at its old value.
    IncomeRoubles = roublesAtRate(value, IncomeDateUnits, IncomeDateRate);
}

void mTCurrencyIncome::SetTaxAmount(Currency value)
{
    TaxAmount = value;
    TaxRoubles = roublesAtRate(value, TaxDateUnits, TaxDateRate);
}

void mTCurrencyIncome::Save(mTDocumentStorage& storage, std::uint16_t index) const
{
    withOuterCode(SaveCode, [&] {
        storage.WriteStreamName(indexedStreamName(StreamPrefix, index, 4));
        storage.WriteInteger(RatePercent);
        storage.WriteInteger(IncomeCode);
        storage.WriteString(IncomeCodeName);
        storage.WriteString(SourceName);
        storage.WriteString(SourceCountry);
        storage.WriteString(CreditCountry);
        storage.WriteFloat(IncomeDate);
        storage.WriteFloat(TaxPaymentDate);
        storage.WriteByte(AutoRate);
        storage.WriteString(CurrencyCode);
        storage.WriteCurrency(IncomeDateRate);
        storage.WriteInteger(IncomeDateUnits);
        storage.WriteCurrency(TaxDateRate);
        storage.WriteInteger(TaxDateUnits);
        storage.WriteString(CurrencyName);
        storage.WriteCurrency(IncomeAmount);
        storage.WriteCurrency(IncomeRoubles);
        storage.WriteCurrency(TaxAmount);
        storage.WriteCurrency(TaxRoubles);
        storage.WriteInteger(DeductionCode);
        storage.WriteCurrency(DeductionSum);
        storage.WriteInteger(DeductionPercent);
        storage.WriteInteger(Reserved);
        storage.WriteWord(ProfitMethod);
        storage.WriteString(CompanyNumber);
        storage.WriteCurrency(Line150Sum);
    });
}

void mTCurrencyIncome::Load(mTDocumentStorage& storage, std::uint16_t index)
{
    withOuterCode(LoadCode, [&] {
        // Files older than version 1.3 name the section with a three-digit index, so the same
        // index opens a differently named stream.
        const int digits = storage.Version() < FourDigitNamesVersion ? 3 : 4;
        storage.OpenStream(indexedStreamName(StreamPrefix, index, digits));
        RatePercent = storage.ReadInteger();
        IncomeCode = storage.ReadInteger();
        IncomeCodeName = storage.ReadString();
        SourceName = storage.ReadString();
        SourceCountry = storage.ReadString();
        CreditCountry = storage.ReadString();
        IncomeDate = storage.ReadFloat();
        TaxPaymentDate = storage.ReadFloat();
        AutoRate = storage.ReadByte();
        CurrencyCode = storage.ReadString();
        IncomeDateRate = storage.ReadCurrency();
        IncomeDateUnits = storage.ReadInteger();
        TaxDateRate = storage.ReadCurrency();
        TaxDateUnits = storage.ReadInteger();
        CurrencyName = storage.ReadString();
        IncomeAmount = storage.ReadCurrency();
        IncomeRoubles = storage.ReadCurrency();
        TaxAmount = storage.ReadCurrency();
        TaxRoubles = storage.ReadCurrency();
        DeductionCode = storage.ReadInteger();
        DeductionSum = storage.ReadCurrency();
        DeductionPercent = storage.ReadInteger();
        Reserved = storage.ReadInteger();
        // The word is narrowed to 8 bits, so its high byte is dropped.
        ProfitMethod = static_cast<std::uint8_t>(storage.ReadWord());
        CompanyNumber = storage.ReadString();
        Line150Sum = storage.ReadCurrency();

        // The old code is migrated after every field is read. A later Save therefore writes 3030
        // with rate 13 percent.
        if (IncomeCode == OldFixedProfitCode) {
            IncomeCode = FixedProfitCode;
            RatePercent = FixedProfitRatePercent;
        }
    });
}

std::uint32_t mTCurrencyIncome::StorageSize(std::uint16_t index) const
{
    // The size matches the file exactly because Save is the only writer.
    return countedStorageSize([&](mTDocumentStorage& counter) { Save(counter, index); });
}
