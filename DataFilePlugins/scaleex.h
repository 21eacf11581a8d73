// The channel formula engine: one entry per channel of a record layout, a measured channel read from the
// record buffer by its type (optionally through a scaling formula), a computed channel by its formula.
#pragma once

#include "DataFilePlugins/cvar.h"
#include "DataFilePlugins/parserex.h"

#include <memory>
#include <vector>

class ScaleEx;

class Scale
{
public:
    Scale() = default;
    Scale(const Scale&) = delete;
    Scale& operator=(const Scale&) = delete;

    // scaled false: a measured channel's raw value, without its formula. A formula that reads the value it is
    // computing (valm(this) in its own channel, or a cycle of channels) fails that evaluation: 0.0.
    virtual double Get(ScaleEx* engine, bool scaled) = 0;
    // A measured channel's raw value becomes x (converted to its type) until the next record; a computed
    // channel ignores it. Returns x.
    virtual double Set(double x) = 0;
    virtual ~Scale();

    void SetCode(std::vector<unsigned char>&& code);
    bool IsCompiled() const { return m_compiled; }

protected:
    double EvaluateFormula(ScaleEx* engine);

private:
    std::vector<unsigned char> m_code;
    bool m_compiled = false;
    bool m_evaluating = false;
};

class ScaleM : public Scale
{
public:
    explicit ScaleM(std::unique_ptr<CVar> value) : m_value(std::move(value)) {}
    double Get(ScaleEx* engine, bool scaled) override;
    double Set(double x) override;

private:
    std::unique_ptr<CVar> m_value;
};

class ScaleC : public Scale
{
public:
    double Get(ScaleEx* engine, bool scaled) override;
    double Set(double x) override;
};

class ScaleEx : public ParserEx
{
public:
    ScaleEx();
    ~ScaleEx() override;

    // A measured channel over the value of the type at address (which must outlive the channel). A formula
    // naming an unknown name is kept uncompiled (the raw value is delivered); any other compile error adds
    // nothing. Returns the channel's index, or -1.
    int AddScaleChannel(const char* name, int type, void* address, const char* formula);
    // A computed channel; a formula naming an unknown name delivers 0.0; any other compile error adds
    // nothing.
    int AddComputedChannel(const char* name, const char* formula);
    // The value as delivered; throws std::out_of_range for an index outside the channels.
    double GetValue(unsigned index);
    unsigned GetChannelCount() const { return static_cast<unsigned>(m_channels.size()); }
    // Whether the channel at index delivers its raw value as it stands in the record: a measured channel
    // without a compiled formula.
    bool DeliversRaw(unsigned index) const;
    // Back to the built-ins and the channel functions, without channels.
    void Clear();

private:
    void AddChannelFunctions();
    // Compiles formula for a new channel: false when it is rejected; code stays empty when it names an
    // unknown name.
    bool CompileFormula(const char* formula, std::vector<unsigned char>& code);
    int Append(const char* name, std::unique_ptr<Scale> channel);
    Scale& Channel(double index);

    static double ValC(double index);
    static double ValM(double index);
    static double SetV(double index, double x);

    std::vector<std::unique_ptr<Scale>> m_channels;
};
