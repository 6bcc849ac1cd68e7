<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uz_UZ">
<context>
    <name>zelvo</name>
    <message id="common.ok">
        <source>common.ok</source>
        <translation>ОК</translation>
    </message>
    <message id="common.cancel">
        <source>common.cancel</source>
        <translation>Бекор қилиш</translation>
    </message>
    <message id="common.retry">
        <source>common.retry</source>
        <translation>Қайта уриниш</translation>
    </message>
    <message id="common.loading">
        <source>common.loading</source>
        <translation>Юкланмоқда…</translation>
    </message>
    <message id="common.error">
        <source>common.error</source>
        <translation>Хатолик юз берди</translation>
    </message>
    <message id="common.close">
        <source>common.close</source>
        <translation>Ёпиш</translation>
    </message>
</context>
</TS>
