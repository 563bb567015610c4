/*
 * Changes the machine-wide layer by reading it whole, replacing the fields at hand and writing it
 * back, so its other values survive. The two save functions also answer true when they have
 * nothing to write, which lets a caller stop on false alone. The times need the administrator
 * password; a new password needs only the right to write the layer.
 */
#include "admin/forms/MachineLayer.h"

#include "admin/core/SystemLayer.h"
#include "admin/forms/CheckAdmin.h"
#include "platform/forms/MessageBoxes.h"

#include <exception>

namespace zobu {
namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// Turns a failed write into a message and false, so the callers need no exception handling.
bool Write(QWidget* owner, const StatePlaces& places, const SystemLayer& layer)
{
    try {
        WriteSystemLayer(places.systemDir, layer);
        return true;
    } catch (const std::exception& e) {
        ShowMessage(owner, MsgKind::Error, Utf8(std::string("本机设置没有保存：") + e.what()));
        return false;
    }
}

} // namespace

bool MachineLayerWritable(const StatePlaces& places)
{
    return places.HasSystemLayer() && SystemLayerWritable(places.systemDir);
}

bool SaveMachineTimes(QWidget* owner, const StatePlaces& places, const TSysSetting& s)
{
    // No writable layer is not a failure: true lets the caller go on to the login's own settings.
    if (!MachineLayerWritable(places))
        return true;
    SystemLayer layer = ReadSystemLayer(places.systemDir);
    // Unchanged times end here, before the password prompt.
    if (layer.LxTime == s.LxTime && layer.TestTime == s.TestTime)
        return true;
    if (!CheckAdmin(owner, s.PassWord, QString::fromUtf8("你没有更改本机练习和测试时间")))
        return false;
    layer.LxTime = s.LxTime;
    layer.TestTime = s.TestTime;
    // What the read left in problems is not carried into the write.
    layer.problems.clear();
    return Write(owner, places, layer);
}

bool MayChangeMachinePassword(QWidget* owner, const StatePlaces& places)
{
    if (!places.HasSystemLayer() || SystemLayerWritable(places.systemDir))
        return true;
    ShowMessage(owner, MsgKind::Information,
                Utf8("本机的管理员口令保存在 " + places.systemDir.string()
                     + "，普通用户不能更改。\n请以 root 身份运行本程序（例如 sudo zobu2005）后再更改。"));
    return false;
}

bool SaveMachinePassword(QWidget* owner, const StatePlaces& places, const std::string& hash)
{
    if (!places.HasSystemLayer())
        return true;
    if (!MayChangeMachinePassword(owner, places))
        return false;
    SystemLayer layer = ReadSystemLayer(places.systemDir);
    layer.PassWord = hash;
    layer.problems.clear();
    return Write(owner, places, layer);
}

} // namespace zobu
